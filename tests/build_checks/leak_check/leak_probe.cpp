// A process that leaves one kind of memory behind at its end, for the leak check's own test: the
// sanitizer build must report a leak of ours made from the event loop, and must not report the
// toolkit's data of a thread it did not start that is still alive at exit.
//   leak_probe ours | thread-data
#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

struct OurObject {
  char bytes[4096];
};

// Made and dropped: nothing points at it once this returns. Not inlined, so the leak's stack starts
// in our code, beneath the event loop's frames.
[[gnu::noinline]] void MakeOurObject() {
  auto* object = new OurObject;
  std::memset(object->bytes, 1, sizeof object->bytes);
  asm volatile("" : : "r"(object) : "memory");
}

// Clears the stack the leak was made on, so no stale copy of its address keeps it reachable.
[[gnu::noinline]] void ClearStack() {
  volatile char room[16384];
  for (char& c : const_cast<char(&)[16384]>(room)) c = 0;
}

// A thread of our own that touches the toolkit (its thread object and a QObject made and deleted
// there) and is still waiting when the process ends, as a dispatch worker is. Its gate is never
// destroyed: the process ends with the thread waiting on it.
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  bool touched = false;
};
Gate* const gate = new Gate;

void StartForeignThreadThatTouchesQt() {
  std::thread([] {
    QThread* self = QThread::currentThread();
    delete new QObject;
    std::unique_lock<std::mutex> g(gate->m);
    gate->touched = self != nullptr;
    gate->cv.notify_all();
    gate->cv.wait(g, [] { return false; });
  }).detach();
  std::unique_lock<std::mutex> g(gate->m);
  gate->cv.wait(g, [] { return gate->touched; });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || (std::strcmp(argv[1], "ours") != 0 && std::strcmp(argv[1], "thread-data") != 0)) {
    std::fprintf(stderr, "usage: leak_probe ours | thread-data\n");
    return 2;
  }
  const bool ours = std::strcmp(argv[1], "ours") == 0;
  QCoreApplication app(argc, argv);
  QTimer::singleShot(0, &app, [&] {
    if (ours)
      MakeOurObject();
    else
      StartForeignThreadThatTouchesQt();
    app.quit();
  });
  const int status = app.exec();
  ClearStack();
  std::printf("probe %s ended\n", argv[1]);
  std::fflush(stdout);
  return status;
}
