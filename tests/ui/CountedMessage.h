// A message that counts its deletions, for the tests of who deletes a message and when.
#pragma once

#include "tvlib/ui/TMessage.h"

struct TCountedMessage : TMessage {
  using TMessage::TMessage;
  ~TCountedMessage() override { ++deleted; }
  static inline int deleted = 0;
};
