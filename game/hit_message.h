// The hit message: its text and caption live as tables of small integers and
// become characters only at the moment the message is shown.
#pragma once

constexpr int MESSAGE_TEXT_LENGTH = 16;
constexpr int MESSAGE_CAPTION_LENGTH = 6;
// Each table entry is a character's code minus this, the code of 'A'.
constexpr int DECODE_OFFSET = 65;

extern const int messageTextTable[MESSAGE_TEXT_LENGTH];
extern const int messageCaptionTable[MESSAGE_CAPTION_LENGTH];

// Writes count characters and a terminating zero into buffer, which holds at
// least count + 1 characters. With count 0 or less only buffer[0] is written.
void DecodeMessageText(char* buffer, const int* entries, int count);
