#include "frame/framesol/program.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#if defined(__x86_64__) || defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "platform/textio.h"

namespace kpz::framesol {

void stop_run(const std::string& reason, bool to_console) { throw FrameStop{reason, to_console}; }

namespace {

const char* const kErrorFile = "ERROR.txt";

// Results too small for a normal number become zero for the whole run, as the
// solver's numbers were always computed.
class FlushToZero {
 public:
#if defined(__x86_64__) || defined(__SSE__)
  FlushToZero() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | _MM_FLUSH_ZERO_ON); }
  ~FlushToZero() { _mm_setcsr(saved_); }

 private:
  unsigned saved_;
#endif
};

void report_stop(const FrameStop& stop) {
  if (stop.to_console) std::cout << stop.reason << std::endl;
  std::string error = write_file_bytes_atomic(kErrorFile, to_cp932_lossy(stop.reason) + "\r\n");
  if (!error.empty()) std::cerr << error << std::endl;
}

}  // namespace

void solver_main(FrameModel& model) {
  read_caldata(model);
}

int run_framesol() {
  FlushToZero flush_to_zero;
  // A reason left by an earlier run must not be taken for this run's.
  std::error_code ec;
  std::filesystem::remove(kErrorFile, ec);
  try {
    auto model = std::make_unique<FrameModel>();
    solver_main(*model);
    return 0;
  } catch (const FrameStop& stop) {
    report_stop(stop);
    return 0;
  } catch (const std::exception& e) {
    report_stop({std::string("FRAMESOLの内部エラーです。(") + e.what() + ")", true});
    return 1;
  }
}

}  // namespace kpz::framesol
