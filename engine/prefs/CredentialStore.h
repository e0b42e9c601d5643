#pragma once
#include <map>
#include <optional>
#include <string>

namespace engine {

// Secrets (passwords, tokens) by name, kept apart from the preferences in their own file that only
// the user can read (mode 0600), or in memory when no file is bound (tests). Every change is
// written at once. Secrets and their names are never logged.
//
// File form: one JSON object of names to texts, {"Password": "..."}. A damaged file is set aside
// (".corrupt", ".corrupt.1" ...) and the store starts empty.
class CredentialStore {
  public:
    static CredentialStore& Get();

    // Binds the store to a file and loads it; an empty path keeps it in memory only.
    void Open(const std::string& path);
    const std::string& Path() const { return path_; }

    std::optional<std::string> GetSecret(const std::string& name) const;
    // False (logged without the secret) when the file cannot be written; memory holds the value.
    bool SetSecret(const std::string& name, const std::string& secret);
    bool DeleteSecret(const std::string& name);

  private:
    bool Write();

    std::map<std::string, std::string> secrets_;
    std::string path_;
    bool writable_ = false;
};

}  // namespace engine
