// The game's executable: everything lives in the libraries; this only hands over the command line.
#include "app/App.h"

int main(int argc, char** argv) {
  return velvoria::app::Main(argc, argv);
}
