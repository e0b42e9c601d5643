/*
 * Collects class offers in one list while static objects are initialised and later replays them
 * per library. The constructors only append entries; the two walks at the bottom pick those whose
 * library name matches and call their routines. An offer made after a walk is not seen by that
 * walk.
 */
#include "shell/ClassOffer.h"

#include <vector>

#include "engine/lua/ScriptTypes.h"

namespace shell {
namespace {

// An entry uses either addWraps or the pair scriptName and wrap. The library name is a view, so
// its characters must outlive the list, as a string literal's do.
struct Offer {
    std::string_view library;
    ClassOffer::AddWraps addWraps;
    ClassOffer::RegisterComponents registerComponents;
    const char* scriptName = nullptr;
    void (*wrap)(engine::lua::Registrar&) = nullptr;
};

// Made on first use: offers are made while the program's objects are initialised, in no set order.
std::vector<Offer>& Offers() {
    // A function-local static is constructed at the first call, so an offer from any source file
    // finds a ready vector.
    static std::vector<Offer> offers;
    return offers;
}

}  // namespace

ClassOffer::ClassOffer(std::string_view library, AddWraps addWraps, RegisterComponents registerComponents) {
    Offers().push_back({library, addWraps, registerComponents});
}

ClassOffer::ClassOffer(std::string_view library, const char* scriptName,
                       void (*wrap)(engine::lua::Registrar&), RegisterComponents registerComponents) {
    // The null addWraps sends AddOfferedWraps on to its wrap branch.
    Offers().push_back({library, nullptr, registerComponents, scriptName, wrap});
}

// Entries come in the order of static initialisation, which is not fixed across source files, so
// no wrap may count on another being added first. A routine called here must not make an offer, as
// growing the vector would invalidate the loop.
void AddOfferedWraps(std::string_view library, engine::lua::ScriptTypeTable& types) {
    for (const Offer& offer : Offers())
        if (offer.library != library)
            continue;
        else if (offer.addWraps)
            offer.addWraps(types);
        else if (offer.wrap)
            types.Add(offer.scriptName, offer.wrap);
}

void RegisterOfferedComponents(std::string_view library, engine::ComponentRegistry& registry) {
    for (const Offer& offer : Offers())
        if (offer.library == library && offer.registerComponents) offer.registerComponents(registry);
}

}  // namespace shell
