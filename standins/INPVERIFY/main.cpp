// First/last program of the calculation chain; the chain relies only on its
// exit code, and here there is nothing outside the system to verify or finish.
int main() { return 0; }
