/*
 * Tells whether a message carries a body, and renders a message's name, body and type as text.
 */
#include "shell/framework/Message.h"

bool HasBody(const IMessage& message) {
    return !std::holds_alternative<std::monostate>(message.Body().value());
}

std::string Message::ToString() const {
    return "Notification Name: " + name_ + "\nBody:" + (::HasBody(*this) ? engine::ToText(body_) : "null") +
           "\nType:" + (type_ ? *type_ : "null");
}
