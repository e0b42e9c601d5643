#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

// The body codec: message objects to body bytes and back. Failures are logged and give none.
class ProtoCodec {
  public:
    // The encoding, or none (logged: "Protobuf serialize error " and the reason). A message with
    // every field at its default encodes to an empty array.
    static std::optional<std::vector<uint8_t>> Serialize(const google::protobuf::Message& message);

    // Decodes a body into a new T; none (logged: "Protobuf deserialize error " and the reason)
    // when the bytes are no valid encoding or an enumeration field, at any depth, holds a value
    // its enumeration does not declare. An empty body gives T with every field at its default.
    template <class T>
    static std::optional<T> Deserialize(std::span<const uint8_t> body) {
        T message;
        if (!DeserializeInto(body, message)) return std::nullopt;
        return message;
    }
    static bool DeserializeInto(std::span<const uint8_t> body, google::protobuf::Message& message);

    // The first enumeration field holding an undeclared value, as "Type.field = value"; empty when
    // every enumeration value is declared.
    static std::string FindUndeclaredEnumValue(const google::protobuf::Message& message);
};
