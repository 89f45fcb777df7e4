#include "app/app_main.h"

int main(int argc, char** argv) { return tessel::app_main(argc, argv); }
