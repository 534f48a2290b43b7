// The catalogue keys the play layer itself uses. Every module that looks
// things up by routine keeps such a list (see play/catalogue_keys.h); the
// catalogue test checks each key against the catalogue.
#pragma once

#include "play/catalogue_keys.h"

namespace kethra::play::keys {

#define KETHRA_PLAY_TEMPLATE_KEYS(X) \
  /* The battle screen's leave button at the top right. */ \
  X(kLeaveButton, "CheckLeaveButton", "离开")

KETHRA_TEMPLATE_KEY_LIST(kTemplateKeys, KETHRA_PLAY_TEMPLATE_KEYS)

}  // namespace kethra::play::keys
