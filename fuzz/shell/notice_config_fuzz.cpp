// fuzz-libs: shell
// fuzz-options: -max_len=16384
// fuzz-fixtures: notice-deep.json
// The notice list ("notice.json") from outside bytes, with the stored versions already shown and
// the stored day (the input's second and third parts, after 0x1E bytes): every notice's members
// read as the panels read them, then each kind shown, once by hand and once at the start-up, with
// the services' defaults (no panels, no message boxes).
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "engine/prefs/Prefs.h"
#include "shell/notice/NoticeConfig.h"

using GameNoticeInfo::NoticeConfig;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const auto parts = fuzz::Parts(fuzz::Text(data, size), 3);
    engine::Prefs& prefs = engine::Prefs::Get();
    prefs.DeleteAll();
    prefs.SetString(NoticeConfig::NoticePrefsKeyStr, parts[1]);
    prefs.SetString(NoticeConfig::LoginNoticeDataTimeTickKey, parts[2]);
    NoticeConfig::ResetInstance();
    NoticeConfig& notices = NoticeConfig::Instance();
    if (!notices.ParseText(parts[0])) return 0;
    for (int32_t k = 0; k <= static_cast<int32_t>(NoticeInfoType::Num); ++k) {
        const auto kind = static_cast<NoticeInfoType>(k);
        (void)notices.CheckNoticeExist(kind);
        if (const NoticeInfo* notice = notices.Find(kind)) {
            for (int32_t v = 0; v <= static_cast<int32_t>(NoticeInfoValueEnum::stringconst); ++v) {
                (void)notice->GetString(static_cast<NoticeInfoValueEnum>(v));
                (void)notice->GetInt(static_cast<NoticeInfoValueEnum>(v));
            }
        }
        for (bool manual : {true, false})
            notices.ShowNoticeUI(kind, nullptr, "OK", manual ? "12.5" : "https://notice.invalid/", manual);
    }
    notices.CloseNoticeUI();
    return 0;
}
