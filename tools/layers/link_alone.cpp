// An executable that links one layer of the program whole, with the layers below it only.
int main() {
  return 0;
}
