#pragma once
// Rows of a picture computed in parallel, with failures reported as a serial run
// reports them: by an exception on the calling thread.
#include <cfenv>
#include <cstdint>
#include <exception>
#include <limits>

#include <omp.h>

#include "platform/Checked.h"

// Runs body(row) for every row 0..rows-1: in this order when `parallel` is false, else
// spread over the threads in any order. In the parallel form an exception of a row, or
// a floating-point failure flag raised by a row on a worker thread, is rethrown here
// after all rows ran (the failure of the lowest failing row); the flags of the calling
// thread are left for its own guard. Rows after a failing one may then be written too,
// so callers take the parallel form only where no row can fail.
template <class Body>
void ForEachRow(int32_t rows, bool parallel, Body&& body) {
  if (!parallel) {
    for (int32_t row = 0; row < rows; ++row) body(row);
    return;
  }
  std::exception_ptr failure;
  int32_t failedRow = std::numeric_limits<int32_t>::max();
  auto note = [&](int32_t row) {
#pragma omp critical(velmora_for_each_row)
    if (row < failedRow) {
      failedRow = row;
      failure = std::current_exception();
    }
  };
#pragma omp parallel
  {
    const bool worker = omp_get_thread_num() != 0;
    if (worker) std::feclearexcept(FE_ALL_EXCEPT);
#pragma omp for schedule(dynamic)
    for (int32_t row = 0; row < rows; ++row) {
      try {
        body(row);
        if (worker) FpGuard::Check();
      } catch (...) {
        note(row);
        if (worker) std::feclearexcept(FE_ALL_EXCEPT);
      }
    }
  }
  if (failure) std::rethrow_exception(failure);
}
