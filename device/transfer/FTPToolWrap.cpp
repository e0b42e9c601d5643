#include "device/transfer/FTPTool.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

// Every transfer takes an optional last argument: a function (ok, message) called with its
// outcome on a later frame.
namespace ftp_tool_wrap {
using Done = std::function<void(bool, std::string)>;
constexpr auto kAsync3 = +[](std::string host, std::string path, std::string data) {
    FTPTool::UploadAsync(host, path, std::move(data));
};
constexpr auto kAsync4 = +[](std::string host, std::string path, std::string data, Done done) {
    FTPTool::UploadAsync(host, path, std::move(data), std::move(done));
};
constexpr auto kStr3 =
    +[](std::string host, std::string path, std::string text) { FTPTool::UploadStr(host, path, text); };
constexpr auto kStr4 = +[](std::string host, std::string path, std::string text, Done done) {
    FTPTool::UploadStr(host, path, text, std::move(done));
};
constexpr auto kUpload3 = +[](std::string host, std::string path, std::string data) {
    FTPTool::Upload(host, path, std::move(data));
};
constexpr auto kUpload4 = +[](std::string host, std::string path, std::string data, Done done) {
    FTPTool::Upload(host, path, std::move(data), std::move(done));
};
constexpr auto kDownload1 = +[](std::string url) { FTPTool::Download(url); };
constexpr auto kDownload2 = +[](std::string url, Done done) { FTPTool::Download(url, std::move(done)); };
constexpr auto kNew = +[]() { return std::make_shared<FTPTool>(); };
}  // namespace ftp_tool_wrap

static void FTPToolWrap(Registrar& r) {
    using namespace ftp_tool_wrap;
    r.BeginClass<FTPTool>("FTPTool");
    r.Function("SetUsrPwd", Function<&FTPTool::SetUsrPwd>);
    r.Function("UploadAsync", Overloads<kAsync3, kAsync4>);
    r.Function("UploadStr", Overloads<kStr3, kStr4>);
    r.Function("Upload", Overloads<kUpload3, kUpload4>);
    r.Function("Download", Overloads<kDownload1, kDownload2>);
    r.Function("New", Function<kNew>);
    r.EndClass();
}

namespace {

const shell::ClassOffer kFTPToolOffer{"device", "FTPTool", FTPToolWrap, nullptr};

}  // namespace
