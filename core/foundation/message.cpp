#include "core/foundation/message.h"

namespace sy {

Message msg;

}  // namespace sy
