<?xml version="1.0" encoding="UTF-8"?>
<!--
  Applied after RKV1.xsl or RKV2.xsl to recognition output that is not UML (box-and-pointer and other
  generic diagrams).
  Input: a diagram document as those stylesheets leave it.
  - The reader takes any "isStartingPoint" attribute as a starting point, whatever its value; the
    tool writes "false" (or "0", "no") on the other nodes, so those attributes are removed and only
    real starting points stay.
  - A connection without a type gets one: "Pointer" in a box-and-pointer diagram, "Connection"
    otherwise, so that it is announced by something more than its target's name.
  Everything else, the root's "languageVersion" and "type" included, is copied unchanged.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
  <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>
  <xsl:variable name="family" select="string((/diagram/type[1] | /diagram/@type)[1])"/>

  <xsl:template match="@* | node()">
    <xsl:copy>
      <xsl:apply-templates select="@* | node()"/>
    </xsl:copy>
  </xsl:template>

  <xsl:template match="node/@isStartingPoint[translate(normalize-space(.), 'FALSENO', 'falseno') = 'false'
                                             or normalize-space(.) = '0' or translate(normalize-space(.), 'FALSENO', 'falseno') = 'no']"/>

  <xsl:template match="connection[not(@relationship) or normalize-space(@relationship) = '']">
    <connection>
      <xsl:apply-templates select="@*[local-name() != 'relationship']"/>
      <xsl:attribute name="relationship">
        <xsl:choose>
          <xsl:when test="$family = 'BoxAndPointer'">Pointer</xsl:when>
          <xsl:otherwise>Connection</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:apply-templates select="node()"/>
    </connection>
  </xsl:template>

</xsl:stylesheet>
