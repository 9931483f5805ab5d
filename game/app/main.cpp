// Entry point of the game program.
#include "engine/front/app.h"

int main(int argc, char** argv) { return engine::FrontApp::Main(argc, argv, nullptr); }
