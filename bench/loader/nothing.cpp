// A static program that does nothing: what starting a process through the interpreter costs.
int main() {
  return 0;
}
