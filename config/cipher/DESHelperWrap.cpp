#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "config/cipher/DESHelper.h"

using namespace engine::lua;

namespace {
// Failures give nil; the cipher has logged them.
constexpr auto kEncryptor1 = +[](std::string plain) { return DESHelper::Encryptor(plain); };
constexpr auto kEncryptor3 =
    +[](std::string plain, std::string key, std::string iv) { return DESHelper::Encryptor(plain, key, iv); };
constexpr auto kDecryptor1 = +[](std::string cipher) { return DESHelper::Decryptor(cipher); };
constexpr auto kDecryptor3 = +[](std::string cipher, std::string key, std::string iv) {
    return DESHelper::Decryptor(cipher, key, iv);
};
constexpr auto kEncryptorFile = +[](std::string source, std::string target, std::string key, std::string iv) {
    return DESHelper::EncryptorFile(source, target, key, iv);
};
constexpr auto kDecryptorFile = +[](std::string source, std::string target, std::string key, std::string iv) {
    return DESHelper::DecryptorFile(source, target, key, iv);
};
constexpr auto kRandom1 =
    +[](bool withPadding) { return DESHelper::GetRandomBase64StringContent(withPadding); };
constexpr auto kRandom2 = +[](bool withPadding, int32_t length) {
    return DESHelper::GetRandomBase64StringContent(withPadding, length);
};
constexpr auto kNew = +[]() { return std::make_shared<DESHelper>(); };
}  // namespace

void DESHelperWrap(Registrar& r) {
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
