#include "devices/rds/MessageFilter.h"

namespace Rds::Api {

// No message filter exists outside Windows: messages between windows of the
// window system arrive as they are.
bool AllowMessagesThroughFilter(HWND, UINT) { return false; }

}  // namespace Rds::Api
