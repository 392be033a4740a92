// The orderings by time are computed with stable sorts and single passes; these tests hold
// them to the literal algorithms they replace (repeated passes of neighbour swaps, moves
// inside the keyed list) on random children.

#include "analysis/childordering.h"
#include "analysis/messagenode.h"
#include "analysis/orderbytime.h"

#include "testtree.h"

#include <gtest/gtest.h>

#include <random>

using namespace analysistest;
using model::CNode;

namespace {

// Swap child i (1-based) with child i + 1 the way the described passes do: remove it and
// add it again just after position i.
void moveAfter(CNode &node, int i)
{
    auto &children = node.childNodes();
    const auto child = children.at(i);
    const QString key = children.keyAt(i);
    children.removeAt(i);
    children.insertAt1(i + 1, child, key);
}

// A pass ends at the first unreadable time; passes repeat until one makes no swap.
void literalOrderByTime(CNode &node)
{
    auto &children = node.childNodes();
    bool swapped = true;
    while (swapped) {
        swapped = false;
        const int n = children.count();
        for (int i = 1; i <= n - 1; ++i) {
            const auto a = analysis::nodeTime(*children.at(i));
            const auto b = analysis::nodeTime(*children.at(i + 1));
            if (!a || !b)
                break;
            if (*a > *b) {
                moveAfter(node, i);
                swapped = true;
            }
        }
    }
}

void literalSequenceOrder(CNode &node)
{
    auto &children = node.childNodes();
    const int n = children.count();
    // Step 1: an unreadable time takes part as 0.
    const auto key = [&](int i) { return analysis::nodeTime(*children.at(i)).value_or(0); };
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int i = 1; i <= n - 1; ++i) {
            if (key(i) > key(i + 1)) {
                moveAfter(node, i);
                swapped = true;
            }
        }
    }
    // Step 2: pull the next child of the same lifeline in behind each child.
    for (int i = 1; i < n; ++i) {
        const QString m = analysis::messageNodeName(*children.at(i));
        for (int j = i + 1; j <= n; ++j) {
            if (analysis::messageNodeName(*children.at(j)) == m) {
                const auto child = children.at(j);
                const QString childKey = children.keyAt(j);
                children.removeAt(j);
                children.insertAt1(i + 1, child, childKey);
                break;
            }
        }
    }
    // Step 3: a recipient changes place with a following child of the same lifeline and time
    // that is not a recipient, pass after pass until none does (two recipients keep their
    // order, and no sender stays behind a recipient); a pass ends at the first unreadable time.
    for (bool moved = true; moved;) {
        moved = false;
        for (int i = 1; i <= n - 1; ++i) {
            const auto a = analysis::nodeTime(*children.at(i));
            const auto b = analysis::nodeTime(*children.at(i + 1));
            if (!a || !b)
                break;
            if (*a == *b && analysis::messageNodeName(*children.at(i)) == analysis::messageNodeName(*children.at(i + 1))
                && children.at(i)->nodeType() == u"Message recipient"
                && children.at(i + 1)->nodeType() != u"Message recipient") {
                moveAfter(node, i);
                moved = true;
            }
        }
    }
}

// Two identical parents with random children: message nodes of a few lifelines and times,
// some unreadable times, some children that are not message nodes.
std::pair<model::CNode *, model::CNode *> randomTwins(std::mt19937 &random, int unreadablePercent)
{
    static const char *const lifelines[] = {"A", "B", "C", ""};
    static const char *const types[] = {"Message sender", "Message recipient", "Message sender", "Class"};
    auto first = makeNode("p", "P", "Collaboration");
    auto second = makeNode("p", "P", "Collaboration");
    const int n = std::uniform_int_distribution<int>(0, 24)(random);
    for (int i = 0; i < n; ++i) {
        const QString lifeline = lifelines[random() % 4];
        QString time = QString::number(int(random() % 5) - 1);
        if (int(random() % 100) < unreadablePercent)
            time = "later";
        const QString name = lifeline.isEmpty() ? time : lifeline + " at time " + time;
        const QString type = types[random() % 4];
        const QString id = QString::number(i);
        addChild(first, makeNode(id, name, type));
        addChild(second, makeNode(id, name, type));
    }
    return {first, second};
}

TEST(TimeOrderEquivalence, OrderByTimeMatchesRepeatedSwapPasses)
{
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        auto [fast, literal] = randomTwins(random, round % 3 == 0 ? 0 : 8);
        analysis::OrderByTime(*fast);
        literalOrderByTime(*literal);
        ASSERT_EQ(childIds(*fast), childIds(*literal)) << "round " << round;
        // What a saved diagram reopens with: ordered again, it stays as it is.
        const QString once = childIds(*fast);
        analysis::OrderByTime(*fast);
        ASSERT_EQ(childIds(*fast), once) << "round " << round;
    }
}

TEST(TimeOrderEquivalence, CollaborationOrderMatchesTheDescribedSteps)
{
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        auto [fast, literal] = randomTwins(random, round % 3 == 0 ? 0 : 8);
        analysis::OrderSequenceChildren(*fast);
        literalSequenceOrder(*literal);
        ASSERT_EQ(childIds(*fast), childIds(*literal)) << "round " << round;
        const QString once = childIds(*fast);
        analysis::OrderSequenceChildren(*fast);
        ASSERT_EQ(childIds(*fast), once) << "round " << round;
    }
}

TEST(TimeOrderEquivalence, OrderByTimeStopsAtTheFirstUnreadableChild)
{
    auto node = makeNode("o", "O", "Object");
    addChild(node, makeNode("a", "O at time 3", "Message sender"));
    addChild(node, makeNode("b", "O at time 2", "Message sender"));
    addChild(node, makeNode("c", "O at time 1", "Message sender"));
    addChild(node, makeNode("bad", "O at time never", "Message sender"));
    addChild(node, makeNode("d", "O at time 0", "Message sender"));
    analysis::OrderByTime(*node);
    // The children before the unreadable one in order, the rest where they were.
    EXPECT_EQ(childIds(*node), "c b a bad d");
}

} // namespace
