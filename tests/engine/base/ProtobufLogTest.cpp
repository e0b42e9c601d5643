#include <google/protobuf/struct.pb.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/ProtobufLog.h"

// libprotobuf's own complaints (here: a text field that is not UTF-8) reach the client's logger
// instead of standard error.
TEST(ProtobufLog, LibraryLinesReachTheLogger) {
    engine::RouteProtobufLogs();
    engine::LogCapture logs;
    google::protobuf::Value value;
    const std::string bytes("\x1a\x01\xff", 3);  // string_value = "\xff"
    EXPECT_FALSE(value.ParseFromString(bytes));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[protobuf]")) << "no library line reached the logger";
}
