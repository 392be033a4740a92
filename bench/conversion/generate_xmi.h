#pragma once

#include <QByteArray>

/// A synthetic XMI 1.2 model in the style of the MDR writers (references as xmi.idref property
/// elements): `classCount` classes in packages of 100, each with one attribute and one operation,
/// and `associationCount` associations between classes picked at random (fixed seed).
QByteArray GenerateXmi(int classCount, int associationCount, unsigned seed = 7);
