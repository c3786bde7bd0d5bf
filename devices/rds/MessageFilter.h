#pragma once
// Lets window messages from other programs reach the client's message window.
// Windows with user-interface privilege isolation drop WM_COPYDATA and
// registered messages from processes of lower integrity unless the receiving
// window allows them; older systems have no such filter at all.

#include "platform/base/Types.h"

namespace Rds::Api {

// Allows WM_COPYDATA and then `registeredMessage` through the window's
// message filter. True once WM_COPYDATA was allowed (whatever the second call
// gives); false where the platform has no filter function, or it refused.
bool AllowMessagesThroughFilter(HWND window, UINT registeredMessage);

}  // namespace Rds::Api
