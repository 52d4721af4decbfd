#pragma once
// What the interface shows, for the tester's report: the live views of every manager, bottom to
// top, each with the labels its kind writes (their text, and the key and arguments of localized
// ones).
#include "platform/json.h"

namespace Trevik::UI {

engine::Json OpenViewsReport();

}  // namespace Trevik::UI
