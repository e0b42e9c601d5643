#include "config/cipher/DESHelper.h"
#include "engine/io/Files.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/text/Format.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace des_helper_wrap {
// A cipher failure (text that is not Base64, a key or vector of the wrong size, a failed padding
// check) reaches the script as an error carrying the reason.
std::string OrRaise(std::optional<std::string> result, const std::string& error) {
    if (!result) throw ScriptError(error);
    return std::move(*result);
}

constexpr auto kEncryptor1 = +[](std::string plain) {
    std::string error;
    return OrRaise(DESHelper::Encryptor(plain, &error), error);
};
constexpr auto kEncryptor3 = +[](std::string plain, std::string key, std::string iv) {
    std::string error;
    return OrRaise(DESHelper::Encryptor(plain, key, iv, &error), error);
};
constexpr auto kDecryptor1 = +[](std::string cipher) {
    std::string error;
    return OrRaise(DESHelper::Decryptor(cipher, &error), error);
};
constexpr auto kDecryptor3 = +[](std::string cipher, std::string key, std::string iv) {
    std::string error;
    return OrRaise(DESHelper::Decryptor(cipher, key, iv, &error), error);
};

// The file operations return nothing. A missing source is only logged; a source that is there but
// cannot be read, ciphered or written over the target is an error (the cipher logged the reason).
void RaiseUnlessMissing(bool written, const std::string& source, const char* what) {
    if (!written && engine::files::Exists(source))
        throw ScriptError(engine::Format("{0} failed for {1} (see the log for the reason)", {what, source}));
}
constexpr auto kEncryptorFile = +[](std::string source, std::string target, std::string key, std::string iv) {
    RaiseUnlessMissing(DESHelper::EncryptorFile(source, target, key, iv), source, "EncryptorFile");
};
constexpr auto kDecryptorFile = +[](std::string source, std::string target, std::string key, std::string iv) {
    RaiseUnlessMissing(DESHelper::DecryptorFile(source, target, key, iv), source, "DecryptorFile");
};
constexpr auto kRandom1 =
    +[](bool withPadding) { return DESHelper::GetRandomBase64StringContent(withPadding); };
constexpr auto kRandom2 = +[](bool withPadding, int32_t length) {
    return DESHelper::GetRandomBase64StringContent(withPadding, length);
};
constexpr auto kNew = +[]() { return std::make_shared<DESHelper>(); };
}  // namespace des_helper_wrap

static void DESHelperWrap(Registrar& r) {
    using namespace des_helper_wrap;
    r.BeginClass<DESHelper>("DESHelper");
    r.Function("Encryptor", Overloads<kEncryptor1, kEncryptor3>);
    r.Function("Decryptor", Overloads<kDecryptor1, kDecryptor3>);
    r.Function("EncryptorFile", Function<kEncryptorFile>);
    r.Function("DecryptorFile", Function<kDecryptorFile>);
    r.Function("GetRandomBase64StringContent", Overloads<kRandom1, kRandom2>);
    r.Function("GetEncryptorKey", Function<&DESHelper::GetEncryptorKey>);
    r.Function("GetEncryptorIV", Function<&DESHelper::GetEncryptorIV>);
    r.Function("GetRandomSeed", Function<&DESHelper::GetRandomSeed>);
    r.Function("GetTimeStamp", Function<&DESHelper::GetTimeStamp>);
    r.Function("GetRandomFileName", Function<&DESHelper::GetRandomFileName>);
    r.Function("New", Function<kNew>);
    r.EndClass();
}

namespace {

const shell::ClassOffer kDESHelperOffer{"config", "DESHelper", DESHelperWrap, nullptr};

}  // namespace
