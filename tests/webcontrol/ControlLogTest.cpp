// The control's log line and the page host's output: text from outside is written printable.
#include "webcontrol/ControlLog.h"

#include <gtest/gtest.h>

#include <string>

TEST(ControlLogTest, TextFromOutsideIsWrittenPrintable) {
  EXPECT_EQ(PrintableText("f(1);\tg('a\\b')"), "f(1);\\x09g('a\\\\b')");
  EXPECT_EQ(PrintableText(std::string("\x1b[31mx\r\n\x7f\0y", 11)),
            "\\x1b[31mx\\x0d\\x0a\\x7f\\x00y");
  EXPECT_EQ(PrintableText("caf\xc3\xa9"), "caf\xc3\xa9");  // text beyond ASCII stays text

  testing::internal::CaptureStderr();
  ControlLog("UnpackCabinet: the entry \"%s\" is refused", "a\x1b]0;title\x07/b");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "FestraVask control: UnpackCabinet: the entry \"a\\x1b]0;title\\x07/b\" is refused\n");
}
