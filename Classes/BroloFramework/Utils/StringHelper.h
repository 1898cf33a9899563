#pragma once
// Cutting texts: at a separator, and the comma list inside the first pair of braces.
#include <string>
#include <vector>

class StringHelper {
public:
    // Appends one piece more than there are separators. An empty separator gives the whole text.
    static void split(const std::string& text, const std::string& separator, std::vector<std::string>& out);
    static bool splitWithForm(const std::string& text, std::vector<std::string>& out);
    // False, and nothing appended, unless the text holds a non-empty list between the first opening and
    // the first closing text, with neither inside it.
    static bool splitWithForm(const std::string& text, const std::string& opening, const std::string& closing,
                              std::vector<std::string>& out);
};
