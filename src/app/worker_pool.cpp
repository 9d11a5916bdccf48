#include "app/worker_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <sstream>
#include <vector>

namespace lorvan {
namespace {

constexpr int kBatchLines = 8;        // lines handed to a worker at once
constexpr int kBatchesPerWorker = 4;  // batches a worker may hold
// Batches read but not yet written, per worker.  Some sentences take far
// longer than others; the others' results wait here meanwhile, so the
// workers need not stop behind one slow batch.
constexpr std::size_t kWindowPerWorker = 64;

// ---- In a worker ----
//
// A task is "FIRST COUNT\n" followed by COUNT lines, each ending in "\n";
// the answer is "LENGTH\n" followed by LENGTH bytes of output.

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Reads one line of a task without its "\n"; false at the end of the tasks.
bool read_task_line(std::FILE* in, char*& buffer, std::size_t& capacity, std::string& line) {
  const ssize_t n = getline(&buffer, &capacity, in);
  if (n <= 0) return false;
  line.assign(buffer, static_cast<std::size_t>(n));
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return true;
}

[[noreturn]] void run_worker(int fd, const LineHandlerFn& handle) {
  std::FILE* in = fdopen(fd, "r");
  char* buffer = nullptr;
  std::size_t capacity = 0;
  std::string header, line;
  std::ostringstream captured;
  std::streambuf* saved = std::cout.rdbuf(captured.rdbuf());
  int status = 0;
  while (in != nullptr && read_task_line(in, buffer, capacity, header)) {
    long first = 0;
    int count = 0;
    if (std::sscanf(header.c_str(), "%ld %d", &first, &count) != 2) {
      status = 1;
      break;
    }
    captured.str("");
    for (int i = 0; i < count && read_task_line(in, buffer, capacity, line); ++i) handle(line, first + i);
    const std::string output = captured.str();
    const std::string length = std::to_string(output.size()) + "\n";
    if (!write_all(fd, length.data(), length.size()) || !write_all(fd, output.data(), output.size())) {
      status = 1;
      break;
    }
  }
  std::cout.rdbuf(saved);
  std::cout.flush();
  std::cerr.flush();
  _exit(status);
}

// ---- In the calling process ----

struct Batch {
  int lines = 0;
  std::uint64_t words = 0;
  std::uint64_t bytes = 0;
  bool done = false;
  std::string output;
};

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::string to_send;
  std::size_t sent = 0;
  std::string received;
  std::deque<long> batches;  // numbers of the batches it holds, oldest first
  bool tasks_closed = false;
};

class Pool {
 public:
  Pool(LineReader& input, std::ostream& out, bool flush_each_batch, Progress& progress)
      : input_(input), out_(out), flush_(flush_each_batch), progress_(progress) {}
  ~Pool();

  bool start(int workers, const LineHandlerFn& handle);
  bool run();

 private:
  Worker* least_busy();
  void dispatch();
  void close_tasks();
  void write_done_batches();
  bool exchange();
  bool send_some(Worker& w);
  bool receive_some(Worker& w);
  void take_answers(Worker& w);

  LineReader& input_;
  std::ostream& out_;
  bool flush_;
  Progress& progress_;
  std::vector<Worker> workers_;
  std::deque<Batch> window_;  // batches not yet written, in input order
  long first_in_window_ = 0;
  bool input_done_ = false;
  std::string line_;
};

bool Pool::start(int workers, const LineHandlerFn& handle) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  for (int i = 0; i < workers; ++i) {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      return false;
    }
    if (pid == 0) {
      for (const Worker& w : workers_) close(w.fd);
      close(fds[0]);
      run_worker(fds[1], handle);
    }
    close(fds[1]);
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    Worker& w = workers_.emplace_back();
    w.pid = pid;
    w.fd = fds[0];
  }
  return true;
}

Pool::~Pool() {
  for (Worker& w : workers_) {
    if (w.fd >= 0) close(w.fd);
    int status = 0;
    while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

Worker* Pool::least_busy() {
  Worker* best = nullptr;
  for (Worker& w : workers_) {
    if (w.batches.size() < kBatchesPerWorker && (best == nullptr || w.batches.size() < best->batches.size())) {
      best = &w;
    }
  }
  return best;
}

// Reads batches while the window has room and a worker can take one.
void Pool::dispatch() {
  const std::size_t window_limit = workers_.size() * kWindowPerWorker;
  while (!input_done_ && window_.size() < window_limit) {
    Worker* w = least_busy();
    if (w == nullptr) return;
    Batch batch;
    std::string lines;
    const long first = input_.line_number() + 1;
    while (batch.lines < kBatchLines && input_.next(line_)) {
      ++batch.lines;
      batch.words += count_words(line_);
      batch.bytes += line_.size() + 1;
      lines += line_;
      lines += '\n';
    }
    if (batch.lines < kBatchLines) input_done_ = true;
    if (batch.lines == 0) return;
    w->to_send += std::to_string(first) + " " + std::to_string(batch.lines) + "\n" + lines;
    w->batches.push_back(first_in_window_ + static_cast<long>(window_.size()));
    window_.push_back(std::move(batch));
  }
}

// Once the input is done, a worker whose tasks are all sent gets the end of
// its tasks, finishes and exits.
void Pool::close_tasks() {
  if (!input_done_) return;
  for (Worker& w : workers_) {
    if (!w.tasks_closed && w.sent == w.to_send.size()) {
      shutdown(w.fd, SHUT_WR);
      w.tasks_closed = true;
    }
  }
}

void Pool::write_done_batches() {
  while (!window_.empty() && window_.front().done) {
    const Batch& b = window_.front();
    out_.write(b.output.data(), static_cast<std::streamsize>(b.output.size()));
    if (flush_) out_.flush();
    progress_.add(b.lines, b.words, b.bytes);
    window_.pop_front();
    ++first_in_window_;
  }
}

bool Pool::send_some(Worker& w) {
  while (w.sent < w.to_send.size()) {
    const ssize_t n = send(w.fd, w.to_send.data() + w.sent, w.to_send.size() - w.sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n <= 0) return false;
    w.sent += static_cast<std::size_t>(n);
  }
  w.to_send.clear();
  w.sent = 0;
  return true;
}

bool Pool::receive_some(Worker& w) {
  char buffer[65536];
  bool gone = false;
  for (;;) {
    const ssize_t n = recv(w.fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n <= 0) {
      gone = true;
      break;
    }
    w.received.append(buffer, static_cast<std::size_t>(n));
  }
  take_answers(w);
  // A worker that is gone must have answered every batch it held.
  return !gone || w.batches.empty();
}

// Moves every complete answer to the batch it belongs to.
void Pool::take_answers(Worker& w) {
  std::size_t at = 0;
  for (;;) {
    const std::size_t eol = w.received.find('\n', at);
    if (eol == std::string::npos || w.batches.empty()) break;
    const std::size_t length = std::strtoull(w.received.c_str() + at, nullptr, 10);
    if (w.received.size() - (eol + 1) < length) break;
    Batch& b = window_[static_cast<std::size_t>(w.batches.front() - first_in_window_)];
    b.output.assign(w.received, eol + 1, length);
    b.done = true;
    w.batches.pop_front();
    at = eol + 1 + length;
  }
  w.received.erase(0, at);
}

// Waits until some worker can take bytes or has sent some, and moves them.
bool Pool::exchange() {
  std::vector<pollfd> fds;
  std::vector<Worker*> owners;
  for (Worker& w : workers_) {
    short events = 0;
    if (!w.to_send.empty()) events |= POLLOUT;
    if (!w.batches.empty()) events |= POLLIN;
    if (events == 0) continue;
    fds.push_back({w.fd, events, 0});
    owners.push_back(&w);
  }
  if (fds.empty()) return true;
  while (poll(fds.data(), fds.size(), -1) < 0) {
    if (errno != EINTR) return false;
  }
  for (std::size_t i = 0; i < fds.size(); ++i) {
    const short got = fds[i].revents;
    if ((got & POLLOUT) && !send_some(*owners[i])) return false;
    if ((got & (POLLIN | POLLHUP | POLLERR)) && !receive_some(*owners[i])) return false;
  }
  return true;
}

bool Pool::run() {
  for (;;) {
    dispatch();
    close_tasks();
    write_done_batches();
    if (input_done_ && window_.empty()) return true;
    if (!exchange()) return false;
  }
}

}  // namespace

bool parse_with_workers(int workers, LineReader& input, const LineHandlerFn& handle, std::ostream& out,
                        bool flush_each_batch, Progress& progress) {
  Pool pool(input, out, flush_each_batch, progress);
  if (!pool.start(workers, handle)) {
    std::cerr << "parsedemo: cannot start " << workers << " worker processes\n";
    return false;
  }
  if (!pool.run()) {
    std::cerr << "parsedemo: a worker process stopped before it finished its lines\n";
    return false;
  }
  return true;
}

}  // namespace lorvan
