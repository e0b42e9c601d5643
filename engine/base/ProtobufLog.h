#pragma once

namespace engine {

// libprotobuf writes its own warnings and errors (a text field that is not UTF-8, a damaged
// descriptor) to standard error; this sends them to the client's logger instead. Idempotent.
void RouteProtobufLogs();

}  // namespace engine
