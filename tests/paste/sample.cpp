// Sum of the squares
#include <vector>

int sum(const std::vector<int>& v) {
	int total = 0;  /* two  spaces */

	for (int x : v) total += x * x;
	return total; // "done"
}

    int spaced = 1; // four spaces after a blank line
