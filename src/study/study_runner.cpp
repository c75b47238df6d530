#include "study/study_runner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "model/derived_values.h"
#include "model/fpu_control.h"
#include "study/design_evaluator.h"
#include "study/study_csv.h"

namespace gw {

namespace {

constexpr auto kTickInterval = std::chrono::milliseconds(100);

bool lessObjective(float a, float b) { return a < b || (std::isnan(b) && !std::isnan(a)); }

struct Chunk {
  std::uint64_t first = 0, count = 0;
  std::string rows;
  std::uint64_t passed = 0;
  LeastDesign least;
  Candidate closest;
};

// Keeps the earlier candidate of equals: `later` comes after `c` in the grid.
void mergeClosest(Candidate& c, const Candidate& later) {
  if (!later.found()) return;
  const bool better = !c.found() || (later.inputsInRange && !c.inputsInRange) ||
                      (later.inputsInRange == c.inputsInRange && lessObjective(later.margin, c.margin));
  if (better) c = later;
}

class Run {
 public:
  explicit Run(const StudyPlan& plan) : plan_(plan), grid_(*plan.grid) {
    const std::uint64_t total = grid_.size();
    const unsigned jobs = std::max(1u, plan.jobs);
    // Chunks small enough to hand rows on every few milliseconds, large
    // enough that taking one costs nothing beside its designs.
    chunkSize_ = std::clamp<std::uint64_t>(total / (jobs * 32ull), 64, 1024);
    chunkCount_ = (total + chunkSize_ - 1) / chunkSize_;
    // No more threads than chunks: a thread without a chunk has nothing to do.
    jobs_ = static_cast<unsigned>(std::clamp<std::uint64_t>(chunkCount_, 1, jobs));
    window_ = jobs_ * 4ull;
    slots_.resize(window_);
    ready_.assign(window_, false);
  }

  StudyResult run(const StudyHooks& hooks) {
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < jobs_; ++i) {
      try {
        threads.emplace_back([this] { work(); });
      } catch (const std::system_error&) {
        break;  // the system gives no more threads: the study goes on with those it has
      }
    }
    StudyResult result;
    if (threads.empty()) {
      result.error = "cannot start a calculating thread";
      return result;
    }

    std::unique_lock lock(mutex_);
    while (consumed_ < chunkCount_ && error_.empty()) {
      chunkReady_.wait_for(lock, kTickInterval, [&] { return ready_[consumed_ % window_] || !error_.empty(); });
      handOn(lock, hooks, result);
      lock.unlock();
      const bool stop = hooks.stopRequested();
      hooks.tick(result.done);
      lock.lock();
      if (stop) {
        result.stopped = true;
        break;
      }
    }
    stop_ = true;
    stopping_ = true;
    slotFree_.notify_all();
    lock.unlock();
    for (std::thread& t : threads) t.join();
    lock.lock();
    // What the threads finished meanwhile belongs to the result too.
    if (error_.empty()) handOn(lock, hooks, result);
    result.best = least_.best();
    result.error = error_;
    return result;
  }

 private:
  // Hands on the chunks that are ready, in order, at most one window of
  // them: threads that calculate faster than the rows are written would
  // otherwise keep this loop going to the end of the grid, and a stop
  // request or a progress tick would wait for it. `lock` is held on entry
  // and exit.
  void handOn(std::unique_lock<std::mutex>& lock, const StudyHooks& hooks, StudyResult& result) {
    for (std::uint64_t n = 0; n < window_ && consumed_ < chunkCount_ && ready_[consumed_ % window_]; ++n) {
      Chunk chunk = std::move(slots_[consumed_ % window_]);
      ready_[consumed_ % window_] = false;
      ++consumed_;
      slotFree_.notify_all();
      lock.unlock();
      if (!chunk.rows.empty()) hooks.writeRows(chunk.rows);
      result.done = chunk.first + chunk.count;
      result.passedCount += chunk.passed;
      least_.merge(chunk.least);
      mergeClosest(result.closest, chunk.closest);
      lock.lock();
    }
  }

  void work() {
    if (!establishModelFpuControl()) {
      std::lock_guard guard(mutex_);
      error_ = "a calculating thread refuses extended precision: the calculation cannot be made";
      chunkReady_.notify_all();
      return;
    }
    DesignEvaluator evaluator(plan_.rows, plan_.options);
    for (;;) {
      std::uint64_t k = 0;
      {
        std::unique_lock lock(mutex_);
        slotFree_.wait(lock, [&] { return stop_ || next_ >= chunkCount_ || next_ < consumed_ + window_; });
        if (stop_ || next_ >= chunkCount_) return;
        k = next_++;
      }
      Chunk chunk;
      if (!calculate(k, evaluator, chunk)) return;
      std::lock_guard guard(mutex_);
      slots_[k % window_] = std::move(chunk);
      ready_[k % window_] = true;
      chunkReady_.notify_one();
    }
  }

  // The designs of chunk k; false when the run stops meanwhile.
  bool calculate(std::uint64_t k, DesignEvaluator& evaluator, Chunk& chunk) {
    chunk.first = k * chunkSize_;
    chunk.count = std::min(chunkSize_, grid_.size() - chunk.first);
    std::vector<std::size_t> position = grid_.position(chunk.first);
    DesignConditions dc = plan_.base;
    for (std::uint64_t i = 0; i < chunk.count; ++i) {
      if (i % 256 == 255 && stopping_.load(std::memory_order_relaxed)) return false;
      const std::uint64_t index = chunk.first + i;
      grid_.apply(position, dc);
      deriveValues(dc);
      const Calculation& calc = evaluator.evaluate(dc);
      const DesignOutcome o = assessDesign(calc);
      if (plan_.cells != nullptr)
        plan_.cells[index] = static_cast<std::uint8_t>(packCheckId(o.governing) | (o.passed ? kCellPassed : 0));
      if (plan_.objectives != nullptr) plan_.objectives[index] = o.objective(plan_.objective);
      if (plan_.rows) appendCsvRow(chunk.rows, index, grid_, calc, o, evaluator.warnings());
      const Candidate c{index, o.objective(plan_.objective), o.margin, o.inputsInRange};
      if (o.passed) {
        ++chunk.passed;
        chunk.least.offer(c);
      }
      mergeClosest(chunk.closest, c);
      grid_.advance(position);
    }
    return true;
  }

  const StudyPlan& plan_;
  const StudyGrid& grid_;
  unsigned jobs_ = 1;
  std::uint64_t chunkSize_ = 0, chunkCount_ = 0, window_ = 0;

  std::mutex mutex_;
  std::condition_variable chunkReady_, slotFree_;
  std::vector<Chunk> slots_;
  std::vector<bool> ready_;
  std::uint64_t next_ = 0;             // the next chunk to calculate
  std::uint64_t consumed_ = 0;         // chunks handed on
  bool stop_ = false;                  // under the mutex, for the waits
  std::atomic<bool> stopping_{false};  // the same, read while calculating
  std::string error_;
  LeastDesign least_;  // of the chunks handed on, on the calling thread
};

}  // namespace

StudyResult runStudy(const StudyPlan& plan, const StudyHooks& hooks) {
  Run run(plan);
  return run.run(hooks);
}

}  // namespace gw
