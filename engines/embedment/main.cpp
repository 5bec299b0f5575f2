/*
 * Runs the embedment calculation inside the kit's run_engine, whose result is the exit code.
 */
#include "engines/embedment/driver.h"
#include "engines/kit/engine.h"

int main() {
  return kpz::kit::run_engine("根入れ長の計算", [] { kpz::emb::run_embedment_calculation(); });
}
