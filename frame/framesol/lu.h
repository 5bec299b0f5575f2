#pragma once
// Dense LU factorisation without pivoting (Crout form: L with the pivots on the
// diagonal, U with a unit diagonal), skipping every multiplication by an exact zero.

namespace kpz::framesol {

// A is n × n, column after column with leading dimension ld: entry (i, j),
// numbered from 1, at a[(j - 1) * ld + i - 1]. Factorises in place; nothing for n < 2.
void factorize_lu(double* a, int n, int ld);
// Replaces b (n entries) by the solution of L · U · x = b.
void substitute_lu(const double* a, double* b, int n, int ld);

}  // namespace kpz::framesol
