#include "platform/QtTerminationSignals.h"

namespace platform {

QtTerminationSignals::QtTerminationSignals(std::function<void()> onSignal)
    : notifier_(QSocketNotifier::Read), onSignal_(std::move(onSignal)) {
  if (!caught_.catching()) return;
  notifier_.setSocket(caught_.descriptor());
  QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [this] {
    // Emptied first: a notifier on a descriptor left readable would fire without end.
    if (caught_.take() != 0 && onSignal_) onSignal_();
  });
  notifier_.setEnabled(true);
}

}  // namespace platform
