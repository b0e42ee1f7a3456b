// The program's entry; the headless engineer replaces this with the real one.
int main() { return 0; }
