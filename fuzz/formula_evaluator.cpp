// The compiled formulas against rewriting the text: the same value bit for bit, or both
// undefined. The input is a formula; its first bytes choose the variables.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "formula/CompiledFormula.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2 || size > 4096) return 0;
  const bool withS = data[0] & 1, withT = data[0] & 2;
  const std::string formula(reinterpret_cast<const char*>(data + 2), size - 2);
  static const Variables kValues[] = {
      {0, 0, 0, 0}, {1, 2, 0.5, -1}, {255, 256, 1e20, -1e20}, {3, 10, 123456789012345.5, 1.0 / 3}};
  const Variables& v = kValues[data[1] % 4];
  static FormulaRewriter rewriter;
  static FormulaScratch scratch;
  std::vector<Real> row;
  CompiledFormula compiled(formula, withS, withT);
  compiled.PrepareColumns(300);
  compiled.PrepareRow(v.y, row);
  const FormulaResult got = compiled.Evaluate(v, ReadSlots(v, withS, withT), row, scratch);
  const FormulaResult expected = rewriter.EvaluateWith(formula, v, withS, withT);
  if (got.defined != expected.defined) __builtin_trap();
  if (got.defined && std::bit_cast<uint64_t>(got.value) != std::bit_cast<uint64_t>(expected.value)) __builtin_trap();
  return 0;
}
