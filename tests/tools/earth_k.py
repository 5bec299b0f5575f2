"""Port-standard Coulomb / Mononobe-Okabe coefficients (independent of HIKAE's code)."""
from math import radians as r, cos, sin, sqrt, atan, degrees, tan, pi, exp


def ka(phi, d, th=0.0, psi=0.0, b=0.0):
    phi, d, th, psi, b = map(r, (phi, d, th, psi, b))
    return cos(phi - psi - th) ** 2 / (cos(th) * cos(psi) ** 2 * cos(d + psi + th) * (
        1 + sqrt(sin(phi + d) * sin(phi - b - th) / (cos(d + psi + th) * cos(psi - b)))) ** 2)


def kp(phi, d, th=0.0, psi=0.0, b=0.0):
    """d is the wall friction as written for the passive side (negative = soil moves up)."""
    phi, d, th, psi, b = map(r, (phi, d, th, psi, b))
    return cos(phi + psi - th) ** 2 / (cos(th) * cos(psi) ** 2 * cos(d + psi - th) * (
        1 - sqrt(sin(phi - d) * sin(phi + b - th) / (cos(d + psi - th) * cos(psi - b)))) ** 2)


def rnd(x, n):
    return float(f"{x + (1e-9 if x >= 0 else -1e-9):.{n}f}")
