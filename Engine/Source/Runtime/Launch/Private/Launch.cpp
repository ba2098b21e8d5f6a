#include <cstdio>

int main(int Argc, char** Argv)
{
	std::printf("Quorin\n");
	return 0;
}
