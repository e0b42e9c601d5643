#pragma once
#include <optional>
#include <regex>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/world/Component.h"

namespace engine {
class Text;
}

// Keeps the alpha digits of every hexadecimal colour tag of a rich text equal to the text's own
// alpha, so that coloured words fade with the rest: the tags are rewritten whenever the text marks
// its vertices for rebuild.
class TextAlphaAdapter : public engine::Component {
  public:
    // A tag "color=#" with six to eight hex digits, given the alpha digits of a (0 to 1).
    static std::string AdaptColorTag(const std::string& tag, float alpha);

    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void RefreshColorTags();
    void Listen();

    engine::Handle<engine::Text> text_;
    std::optional<std::regex> pattern_;
    engine::ListenerKey listener_;
    bool listening_ = false;
};
