// A drag source in a process of its own, as a file manager is: a small window at the given place
// whose left press starts a drag of the given file URLs. Prints "ready" and the window's id once
// the window is on screen, then the drag's outcome ("copy", "move", "link" or "refused") when it
// ends. It stays to hand the dropped data to the target, which asks for it after the drop, until it
// is killed (or a minute has passed). Usage: drop_source X Y URL... (each URL percent-encoded, as
// a file manager sends it).
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace {

class Source : public QWidget {
 public:
  explicit Source(QList<QUrl> urls)
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), urls_(std::move(urls)) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    auto* data = new QMimeData;
    data->setUrls(urls_);
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    const char* outcome = action == Qt::CopyAction   ? "copy"
                          : action == Qt::MoveAction ? "move"
                          : action == Qt::LinkAction ? "link"
                                                     : "refused";
    std::printf("%s\n", outcome);
    std::fflush(stdout);
    QTimer::singleShot(60000, qApp, &QApplication::quit);
  }

 private:
  QList<QUrl> urls_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: drop_source X Y URL...\n");
    return 2;
  }
  QList<QUrl> urls;
  for (int i = 3; i < argc; ++i) urls << QUrl::fromEncoded(argv[i]);
  Source source(urls);
  source.setGeometry(std::atoi(argv[1]), std::atoi(argv[2]), 80, 80);
  source.show();
  while (!source.windowHandle() || !source.windowHandle()->isExposed())
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  std::printf("ready %llu\n", static_cast<unsigned long long>(source.winId()));
  std::fflush(stdout);
  return app.exec();
}
