// The floor of start-up: a program that does nothing, linked with every library the game links, so the time
// it takes is what loading those libraries costs.
int main() { return 0; }
