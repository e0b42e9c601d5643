/*
 * Supplies the fixed launcher messages, held in code as one table per language variant and keyed
 * by numeric code. A lookup asks the language manager for its current variant, selects the table
 * of that name, falls back to English when there is none, and then searches that one table for the
 * code. No state is kept here apart from the constant tables, so a language change takes effect at
 * the next lookup. Texts are handed out with their placeholders unfilled.
 */
#include "config/localisation/LauncherTexts.h"

#include <map>

#include "config/localisation/LanguageMgr.h"
#include "engine/base/Log.h"

namespace {

using TextTable = std::map<int, std::string>;

// Built on first use, in the order cn, tw, en, th, vi; never changed afterwards.
const std::map<std::string, TextTable>& Texts() {
    // The outer keys must equal the Variant strings of the built-in configurations in LanguageMgr;
    // a new variant without a table here would get English texts and log an error at each lookup.
    // The five tables hold the same 24 codes: 101 to 110, 201 to 210 and 301 to 304. They also use
    // the same placeholders for a given code, for example {0} to {2} in 303, and a translation has
    // to keep them, since the returned text does not say which language it came from. A code
    // written twice in a table would leave one entry, without any error.
    static const std::map<std::string, TextTable> texts = {
        {"cn",
         {
             {101, "客户端版本号不匹配或者找不到渠道号:\n Url[{0}]\nClient.version[{1}],Channel[{2}]"},
             {102, "当前无网络，请检查您的网络设置!"},
             {103, "加载服务器列表失败，请重新尝试!"},
             {104, "连接服务器中..."},
             {105, "加载{0}失败，请重新尝试!"},
             {106, "确定"},
             {107, "取消"},
             {108, "不能更新资源,是否重试?"},
             {109, "清除缓存"},
             {110, "是否清除本地缓存?"},
             {201, "更新资源文件..."},
             {202, "更新配置文件({0})"},
             {203, "首次进入游戏需生成本地缓存，将消耗一定时间，请耐心等待..."},
             {204, "获取差异文件列表..."},
             {205, "加载资源中..."},
             {206, "首次进入游戏,资源解压中,此过程不消耗流量,请耐心等待..."},
             {207, "数据加载中..."},
             {208, "加载文件失败,请尝试重新下载客户端!"},
             {209, "Facebook"},
             {210, "其他下载方式"},
             {301, "检测到 {0:0.00}MB 补丁更新\n请在WIFI环境下载!"},
             {302, "强制更新公告"},
             {303, "您的客户端版本太旧了,请更新最新版本!\n当前客户端版本号[{0}],服务器版本号[{1}-{2}]"},
             {304, "前往更新"},
         }},
        {"tw",
         {
             {101, "用戶端版本號不匹配或者找不到管道號:\n Url[{0}]\nClient.version[{1}],Channel[{2}]"},
             {102, "當前無網路，請檢查您的網路設置!"},
             {103, "載入伺服器列表失敗，請重新嘗試!"},
             {104, "連接伺服器中..."},
             {105, "載入{0}失敗，請重新嘗試!"},
             {106, "確定"},
             {107, "取消"},
             {108, "不能更新資源,是否重試?"},
             {109, "清除緩存"},
             {110, "是否清除本地緩存?"},
             {201, "更新資源檔..."},
             {202, "更新設定檔({0})"},
             {203, "首次進入遊戲需生成本地緩存，將消耗一定時間，請耐心等待..."},
             {204, "獲取差異文件列表..."},
             {205, "載入資源中..."},
             {206, "首次進入遊戲,資源解壓中,此過程不消耗流量,請耐心等待..."},
             {207, "數據載入中..."},
             {208, "載入檔失敗,請嘗試重新下載用戶端!"},
             {209, "Facebook"},
             {210, "其他下載方式"},
             {301, "檢測到 {0:0.00}MB 補丁更新\n請在WIFI環境下載!"},
             {302, "強制更新公告"},
             {303, "您的用戶端版本太舊了,請更新最新版本!\n當前用戶端版本號[{0}],伺服器版本號[{1}-{2}]"},
             {304, "前往更新"},
         }},
        {"en",
         {
             {101,
              "The client version number does not match or the channel number is not found:\n "
              "Url[{0}]\nClient.version[{1}],Channel[{2}]"},
             {102, "No Internet connection! Please check your network settings."},
             {103, "Failed to load the server list. Please try again!"},
             {104, "Connecting..."},
             {105, "Failed to load {0}. Please try again!"},
             {106, "CONFIRM"},
             {107, "CANCEL"},
             {108, "Can't update, try again please?"},
             {109, "Clear Cache"},
             {110, "Clear local cache or not?"},
             {201, "Updating resource file..."},
             {202, "Updating configuration file ({0})"},
             {203,
              "The first time you enter the game you need to generate a local cache, it will take some time, "
              "please be patient."},
             {204, "Get the difference file list..."},
             {205, "Loading..."},
             {206,
              "First time entering game, unzipping files, this process will take a while, please be "
              "patient..."},
             {207, "Loading data..."},
             {208, "Loading file failed, please try to download client again."},
             {209, "Facebook"},
             {210, "Other\nDownloads"},
             {301, "{0:0.00}MB file need to be updated\nplease make sure to have WIFI"},
             {302, "Mandatory update notification"},
             {303,
              "The current version is out of date, please update the newest version.\nCurrent client version "
              "[{0}],server version [{1}-{2}]"},
             {304, "UPDATE"},
         }},
        {"th",
         {
             {101,
              "เวอร์ชั่นไคลเอ็นต์ไม่ได้จับคู่หรือค้นหาตัวเลขแพลตฟอร์มไม่ได้:\n Url[{0}]\nClient.version[{1}],Channel[{2}]"},
             {102, "ปัจจุบันไม่มีอินเตอร์เน็ต，โปรดตรวจสอบการตั้งค่าอินเตอร์เน็ตของท่าน！"},
             {103, "ได้รับรายการเซิร์ฟล้มเหลว กรุณาลองใหม่อีกครั้ง"},
             {104, "กำลังเชื่อมต่อเซิร์ฟ…"},
             {105, "ได้รับ{0}ล้มเหลว กรุณาลองใหม่อีกครั้ง"},
             {106, "ยืนยัน"},
             {107, "ยกเลิก"},
             {108, "ไม่สามารถอัพเดทข้อมูล โปรดลองอีกครั้ง！"},
             {109, "ล้างแคช"},
             {110, "จะล้างแคชหรือไม่"},
             {201, "อัพเดทไฟล์ข้อมูล..."},
             {202, "อัพเดทการตั้งค่าไฟล์({0})"},
             {203, "เข้าเกมครั้งแลกจะมีแคชออกมา ต้องการใช้เวลา กรุณารอสักครู่..."},
             {204, "ได้รับรายชื่อไฟล์ต่างกัน.."},
             {205, "กำลังโหลดข้อมูล..."},
             {206, "เข้าเกมครั้งแลก กำลังแตกไฟล์ กรุณารอสักครู่..."},
             {207, "โหลดข้อมูลอยู่..."},
             {208, "เพิ่มข้อมูลล้มเหลว กรุณาโหลดเกมใหม่อีกครั้ง"},
             {209, "Facebook"},
             {210, "วิธีดาวน์โหลด\u200Bอื่นๆ"},
             {301, "อัพเดทแพทช์ {0:0.00}MB \nโปรดใช้wifiในการดำเนินการ"},
             {302, "ประกาศอัพเดท"},
             {303, "เวอร์ชั่นเกมเก่าเกินไป แนะนำอัพเดทเป็นเวอร์ชั่นใหม่\nเวอร์ชั่นไคลเอ็นต์[{0}],เวอร์ชั่นเซิร์ฟเวอร์[{1}-{2}]"},
             {304, "ไปอัพเดท"},
         }},
        {"vi",
         {
             {101,
              "Mã số phiên bản Client không phù hợp hoặc không tìm thấy mã số kênh:\n "
              "Url[{0}]\nClient.version[{1}],Channel[{2}]"},
             {102, "Hiện không có kết nối mạng, vui lòng kiểm tra cài đặt mạng!"},
             {103, "Tải danh sách server thất bại, vui lòng thử lại!"},
             {104, "Đang kết nối server…"},
             {105, "Tải {0} thất bại, vui lòng thử lại!"},
             {106, "Xác định"},
             {107, "Hủy"},
             {108, "Không thể cập nhật dữ liệu, bạn muốn thử lại?"},
             {109, "Xóa Cache"},
             {110, "Muốn xóa Local Cache?"},
             {201, "Cập nhật tệp dữ liệu…"},
             {202, "Cập nhật tệp cấu hình ({0})"},
             {203,
              "Lần đầu vào game cần tạo Local Cache nên sẽ tốn một ít thời gian, vui lòng chờ trong chốc "
              "lát…"},
             {204, "Lấy danh sách file khác thường…"},
             {205, "Đang tải dữ liệu…"},
             {206,
              "Lần đầu vào game, đang giải nén dữ liệu. Quá trình này không tốn lưu lượng, vui lòng chờ "
              "trong chốc lát..."},
             {207, "Đang tải số liệu…"},
             {208, "Tải tệp thất bại, vui lòng tỉa lại client lần nữa!"},
             {209, "Facebook"},
             {210, "Cách tải khác"},
             {301, "Phát hiện {0:0.00}MB bản patch cập nhật\nXin tải bằng WIFI!"},
             {302, "Thông báo bắt buộc cập nhật"},
             {303,
              "Phiên bản client của bạn đã quá cũ, xin cập nhật phiên bản mới!\nMã số phiên bản client hiện "
              "tại [{0}], mã số phiên bản server [{1}-{2}]"},
             {304, "Cập nhật"},
         }},
    };
    // The reference stays valid until the program's statics are destroyed, and the maps are const,
    // so iterators taken from it stay usable as well.
    return texts;
}

}  // namespace

// With variant "tw", code 106 gives "確定"; code 999 is in no table and gives an absent result. The
// first call may also create the language manager, which reads the client resource configuration.
std::optional<std::string> LauncherTexts::GetText(int code) {
    // Bound by reference, without a copy: it is either the text inside the current configuration
    // or the manager's empty string. Scripts can write a configuration's Variant, so the value is
    // not limited to the five table names.
    const std::string& variant = LanguageMgr::Instance().Variant();
    const auto& texts = Texts();
    // Not const, since the fallback below points it at another table.
    auto table = texts.find(variant);
    // An empty variant, as when no language has been chosen, also ends here, since no table has an
    // empty key.
    if (table == texts.end()) {
        engine::Log::Error("找不到语言配置：" + variant);
        // The "en" table has to stay in Texts: the result of this second search is dereferenced
        // directly by the code lookup that follows.
        table = texts.find("en");
    }
    // Only the selected table is searched; a code absent from it is not looked up in English, so a
    // new code has to be added to each language.
    const auto text = table->second.find(code);
    // An unknown code is returned as absent without a log line, which leaves it to the caller to
    // handle.
    if (text == table->second.end()) return std::nullopt;
    return text->second;
}
