#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lua/ScriptTypes.h"
#include "engine/world/Component.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace {

struct OfferedProbe : engine::Component {};

// Offered as a class's wrap file offers it, for a library of its own; another offers scripts alone.
const shell::ClassOffer kProbeOffer{
    "offer-test", [](engine::lua::ScriptTypeTable& types) { types.Add("Probe.Offered", [](auto&) {}); },
    [](engine::ComponentRegistry& registry) { registry.Register<OfferedProbe>("OfferedProbe"); }};
const shell::ClassOffer kScriptOnlyOffer{
    "offer-test-other", [](engine::lua::ScriptTypeTable& types) { types.Add("Probe.Other", [](auto&) {}); },
    nullptr};

}  // namespace

// A library's face gathers the offers of that library alone: their script names and their
// component types; an offer without component types is passed over there.
TEST(ClassOffer, ALibraryGathersItsOwnOffers) {
    engine::lua::ScriptTypeTable types;
    shell::AddOfferedWraps("offer-test", types);
    EXPECT_EQ(types.Names(), std::vector<std::string>{"Probe.Offered"});
    engine::lua::ScriptTypeTable other;
    shell::AddOfferedWraps("offer-test-other", other);
    EXPECT_EQ(other.Names(), std::vector<std::string>{"Probe.Other"});
    engine::lua::ScriptTypeTable none;
    shell::AddOfferedWraps("no-such-library", none);
    EXPECT_EQ(none.Size(), 0u);

    auto& registry = engine::ComponentRegistry::Get();
    shell::RegisterOfferedComponents("offer-test-other", registry);
    EXPECT_EQ(registry.Find("OfferedProbe"), nullptr);
    shell::RegisterOfferedComponents("offer-test", registry);
    EXPECT_NE(registry.Find("OfferedProbe"), nullptr);
}
