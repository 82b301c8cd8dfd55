#include "platform/QtMessageLoop.h"

#include <poll.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>

namespace platform {
namespace {

bool readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

}  // namespace

void QtMessageLoop::processPending() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

int QtMessageLoop::waitForDescriptorOrMessages(int fd) {
  if (fd < 0) return -1;
  if (readable(fd)) return 0;
  QSocketNotifier notifier(fd, QSocketNotifier::Read);
  // The descriptor stays readable until it is re-armed; a notifier left on would spin.
  QObject::connect(&notifier, &QSocketNotifier::activated, &notifier,
                   [&notifier] { notifier.setEnabled(false); });
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return readable(fd) ? 0 : 1;
}

}  // namespace platform
