// Windows' ping prints in the console's code page; the stats box reads it after converting
// it to UTF-8. Real reply lines, as the bytes a Russian (866), Polish (852) and French (850)
// system prints them.
#include <gtest/gtest.h>

#include "overlays/console_text.h"
#include "overlays/ping_reply.h"

namespace cw {
namespace {

TEST(ConsoleText, ReplyLinesInTheConsoleCodePageAreReadAfterConversion)
{
    struct Case {
        unsigned code_page;
        std::string printed;
        const char* utf8;
        const char* milliseconds;
    };
    const Case cases[] = {
        {866,
         "\x8e\xe2\xa2\xa5\xe2 \xae\xe2 127.0.0.1: \xe7\xa8\xe1\xab\xae \xa1\xa0\xa9\xe2=32 "
         "\xa2\xe0\xa5\xac\xef<1\xac\xe1 TTL=128\r\n",
         "Ответ от 127.0.0.1: число байт=32 время<1мс TTL=128\r\n", "1"},
        {852, "Odpowied\xab z 127.0.0.1: bajt\xa2w=32 czas=12ms TTL=128\r\n",
         "Odpowiedź z 127.0.0.1: bajtów=32 czas=12ms TTL=128\r\n", "12"},
        {850, "R\x82ponse de 127.0.0.1 : octets=32 temps=12 ms TTL=128\r\n",
         "Réponse de 127.0.0.1 : octets=32 temps=12 ms TTL=128\r\n", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code_page);
        const std::optional<std::string> text = console_text_to_utf8(c.printed, c.code_page);
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, c.utf8);
        EXPECT_EQ(reply_milliseconds(*text), c.milliseconds);
    }
    // Read as printed, the Russian unit is two bytes that are no unit at all.
    EXPECT_EQ(reply_milliseconds(cases[0].printed), std::nullopt);
}

TEST(ConsoleText, ThisProgramReadsItsChildrenInACodePageWindowsKnows)
{
    const unsigned code_page = console_output_code_page();
    EXPECT_NE(code_page, 0u);
    EXPECT_TRUE(console_text_to_utf8("Reply from 127.0.0.1: bytes=32 time<1ms TTL=128", code_page));
    EXPECT_EQ(console_text_to_utf8("", code_page), "");
}

}  // namespace
}  // namespace cw
