// The options window's font: Tahoma, or a close sans-serif where the machine has no Tahoma.
#pragma once

#include <QFont>

namespace options {

// "Tahoma" at the given size in points. Where Tahoma is missing, the family is substituted (once
// per process) by a narrow sans-serif of similar width, so that texts fit their controls.
QFont tahoma(double points);

}  // namespace options
