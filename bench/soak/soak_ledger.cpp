/*
 * Gathers the events of a run under one mutex, so that several threads can report at once. Lost
 * adds an outage, and Back, Opened and Frame then fill in its times in that order, touching the
 * last entry only. Counts build up in open_ until CloseMinute turns them into a row.
 */
#include "soak_ledger.h"

#include <algorithm>

namespace soak {

void Ledger::Frame() {
  std::lock_guard g(m_);
  ++frames_;
  ++open_.frames;
  // Only the first frame after the reopening counts. With back at 610, opened at 612 and a frame
  // at 613, reconnectFrame becomes 3: it runs from the return, not from the open.
  if (outages_.empty() || outages_.back().opened < 0 || outages_.back().frame >= 0) return;
  Outage& o = outages_.back();
  o.frame = Now();
  open_.reconnectFrame = std::max(open_.reconnectFrame, o.frame - o.back);
}

double Ledger::Asked() {
  std::lock_guard g(m_);
  ++open_.asked;
  lastAsked_ = Now();
  return lastAsked_;
}

double Ledger::LastAsked() const {
  std::lock_guard g(m_);
  return lastAsked_;
}

void Ledger::Failed(double askedAt) {
  std::lock_guard g(m_);
  const double now = Now();
  // An outage overlaps the capture if it began by now and had not ended when the capture was
  // asked. With a reopening at 612, one asked at 611 is refusedAway and one asked at 613 is
  // failed.
  const bool away = std::any_of(outages_.begin(), outages_.end(),
                                [&](const Outage& o) { return o.lost <= now && (o.opened < 0 || o.opened > askedAt); });
  ++(away ? open_.refusedAway : open_.failed);
  if (std::any_of(outages_.begin(), outages_.end(), [&](const Outage& o) { return askedAt < o.lost && o.lost <= now; }))
    ++cutByLoss_;
}

long Ledger::CutByLoss() const {
  std::lock_guard g(m_);
  return cutByLoss_;
}

void Ledger::Saved(long n) {
  std::lock_guard g(m_);
  open_.saved += n;
}

void Ledger::Lost(ProcessFigures before) {
  std::lock_guard g(m_);
  Outage o;
  o.lost = Now();
  o.before = before;
  outages_.push_back(o);
}

void Ledger::Back() {
  std::lock_guard g(m_);
  if (!outages_.empty() && outages_.back().back < 0) outages_.back().back = Now();
}

void Ledger::Opened() {
  std::lock_guard g(m_);
  const double now = Now();
  opens_.push_back(now);
  // The first open, or a repeated one, completes no outage and goes into opens_ alone.
  if (!outages_.empty() && outages_.back().back >= 0 && outages_.back().opened < 0) {
    Outage& o = outages_.back();
    o.opened = now;
    open_.reconnectOpen = std::max(open_.reconnectOpen, now - o.back);
  }
}

MinuteRow Ledger::CloseMinute(int minute, ProcessFigures figures) {
  std::lock_guard g(m_);
  MinuteRow row = open_;
  row.minute = minute;
  row.figures = figures;
  rows_.push_back(row);
  open_ = MinuteRow{};
  return row;
}

std::vector<MinuteRow> Ledger::Rows() const {
  std::lock_guard g(m_);
  return rows_;
}

std::vector<Outage> Ledger::Outages() const {
  std::lock_guard g(m_);
  return outages_;
}

std::vector<double> Ledger::Opens() const {
  std::lock_guard g(m_);
  return opens_;
}

long Ledger::Frames() const {
  std::lock_guard g(m_);
  return frames_;
}

}  // namespace soak
