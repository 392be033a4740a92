#pragma once

#include <string>

/// A synthetic diagram document of `nodeCount` "node" elements (see generate_diagram.cpp).
std::string GenerateDiagram(int nodeCount, unsigned seed = 1);
