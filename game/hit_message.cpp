// Decoding of the hit message's text and caption.
#include "game/hit_message.h"

// "You caught it :)"
const int messageTextTable[MESSAGE_TEXT_LENGTH] = {24, 46, 52,  -33, 34, 32,  52, 38,
                                                   39, 51, -33, 40,  51, -33, -7, -24};
// "Gotcha"
const int messageCaptionTable[MESSAGE_CAPTION_LENGTH] = {6, 46, 51, 34, 39, 32};

void DecodeMessageText(char* buffer, const int* entries, int count) {
  int i = 0;
  for (; i < count; ++i) {
    // Unsigned arithmetic keeps any entry, however large, free of overflow;
    // only the low 8 bits make the character.
    const unsigned code = (static_cast<unsigned>(entries[i]) + DECODE_OFFSET) & 0xFFu;
    buffer[i] = static_cast<char>(code);
  }
  buffer[i] = '\0';
}
