// Prints the training settings query, for the page test that runs it in jsdom.
#include "training_preferences/training_query.h"

#include <iostream>

int main()
{
    std::cout << kavrion::training_preferences::training_query_script();
    return 0;
}
