// Decoding of the hit message's tables into text.
#include "game/hit_message.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The offset is 'A': 0 gives 'A' and 32 gives 'a'. The sum is cut to 8 bits: -66 + 65 = -1 gives
// 0xFF, and 0x7FFFFFFF has low byte 0xFF, so 0xFF + 65 = 320 gives 0x40.
TEST(DecodeMessageText, EachEntryBecomesItsLowEightBitsPlusTheOffset) {
  struct Case {
    int entry;
    unsigned char expected;
  };
  const Case cases[] = {
      {0, 'A'},
      {1, 'B'},
      {32, 'a'},
      {-33, ' '},
      {-32, '!'},
      {57, 'z'},
      {-17, '0'},
      // Results with the top bit set must come out as that byte, whichever
      // way the entry got there.
      {190, 0xFF},
      {-66, 0xFF},
      {63, 0x80},
      // Only the low 8 bits count, however large the entry.
      {256, 'A'},
      {-256, 'A'},
      {0x7FFFFFFF, 0x40},
      {-0x7FFFFFFF - 1, 'A'},
  };
  for (const Case& c : cases) {
    char buffer[2] = {'?', '?'};
    DecodeMessageText(buffer, &c.entry, 1);
    EXPECT_EQ(static_cast<unsigned char>(buffer[0]), c.expected) << "entry " << c.entry;
    EXPECT_EQ(buffer[1], '\0') << "entry " << c.entry;
  }
}

// Entries 7, 8 and 32 give 'H', 'I' and 'a', then a zero at index 3; index 4 must keep its 'Z'.
TEST(DecodeMessageText, WritesExactlyCountCharactersAndOneZero) {
  const int entries[] = {7, 8, 32};
  char buffer[8];
  std::memset(buffer, 'Z', sizeof buffer);
  DecodeMessageText(buffer, entries, 3);
  EXPECT_STREQ(buffer, "HIa");
  EXPECT_EQ(buffer[4], 'Z');
}

// A count of zero or less still writes the terminating zero, and only that one byte.
TEST(DecodeMessageText, CountZeroOrLessWritesOnlyTheTerminatingZero) {
  const int entries[] = {1};
  for (int count : {0, -1, -100}) {
    char buffer[3] = {'Z', 'Z', 'Z'};
    DecodeMessageText(buffer, entries, count);
    EXPECT_EQ(buffer[0], '\0') << "count " << count;
    EXPECT_EQ(buffer[1], 'Z') << "count " << count;
  }
}

// The real tables must decode to the text and caption that the message box test shows.
TEST(HitMessage, TablesDecodeToTheWholeTextAndCaption) {
  char text[32];
  char caption[32];
  DecodeMessageText(text, messageTextTable, MESSAGE_TEXT_LENGTH);
  DecodeMessageText(caption, messageCaptionTable, MESSAGE_CAPTION_LENGTH);
  EXPECT_EQ(std::strlen(text), 16u);
  EXPECT_EQ(std::strlen(caption), 6u);
  EXPECT_EQ(std::string(text), "You caught it :)");
  EXPECT_EQ(std::string(caption), "Gotcha");
}

}  // namespace
