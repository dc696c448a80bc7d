/*
 * Hands the arguments, without the program's name, to the bot tool.
 */
#include <iostream>

#include "BotTool.h"

int main(int argc, char** argv) {
  return velvoria::bot::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
