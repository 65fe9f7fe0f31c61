#pragma once
// What a soak run saw, written by its threads: frames, captures, the camera's losses and returns
// with the reconnect times, and one row a minute.
#include <chrono>
#include <mutex>
#include <vector>

#include "process_figures.h"

namespace soak {

using Clock = std::chrono::steady_clock;

// One loss and return; seconds from the run's start, -1 while not (yet) seen.
struct Outage {
  double lost = -1, back = -1, opened = -1, frame = -1;
  ProcessFigures before;  // the settled level just before the loss
};

struct MinuteRow {
  int minute = 0;  // from 1
  // Failed: with the camera there and open from the ask to the answer.
  long frames = 0, asked = 0, saved = 0, failed = 0;
  // Seconds from a plug-back to the camera's open event and to the first frame after it, for the
  // returns that completed within this minute (the longest).
  double reconnectOpen = -1, reconnectFrame = -1;
  ProcessFigures figures;
  // Captures the camera refused: it was away, or not open again, at some moment from the ask to
  // the answer.
  long refusedAway = 0;
};

class Ledger {
 public:
  explicit Ledger(Clock::time_point start) : start_(start) {}

  double Now() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
  void Frame();
  // A capture asked; the time it was asked, for Failed.
  double Asked();
  // When the last capture was asked, -1 before the first.
  double LastAsked() const;
  void Failed(double askedAt);
  // Captures asked before a loss that ended after it: the camera may have taken the picture with
  // no time left to hand it over (it stays on the card).
  long CutByLoss() const;
  void Saved(long n = 1);
  // The camera taken away, with the level the process held just before.
  void Lost(ProcessFigures before);
  void Back();
  // The camera object (or the helper's host) heard the camera open.
  void Opened();

  // The counts since the previous row become minute `minute`'s row.
  MinuteRow CloseMinute(int minute, ProcessFigures figures);
  std::vector<MinuteRow> Rows() const;
  std::vector<Outage> Outages() const;
  // When the camera was heard open, in order (the first open and each return).
  std::vector<double> Opens() const;
  long Frames() const;

 private:
  const Clock::time_point start_;
  mutable std::mutex m_;
  long frames_ = 0;
  MinuteRow open_;  // the minute being counted
  std::vector<MinuteRow> rows_;
  std::vector<Outage> outages_;
  std::vector<double> opens_;
  double lastAsked_ = -1;
  long cutByLoss_ = 0;
};

}  // namespace soak
