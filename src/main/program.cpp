#include <cstdio>

int main()
{
    std::fputs("kavrion-client: the application shell is not built yet\n", stderr);
    return 1;
}
