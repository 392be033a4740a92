<?xml version="1.0" encoding="UTF-8"?>
<!--
  Second stage of the XMI conversion, for readers who want relationships as plain connections.

  Input: the diagram document written by XMI-1.2.xsl or XMI-1.1.xsl. There, every relationship node
  carries relationshipNode="true", and each connection of a related element to such a node (or to one
  of its ends) lists in <direct> children the connections that replace it: "Association" to the other
  ends' elements, "Generalization" to the parent and "Specialization" back, "Dependency", "Include",
  "Extend", "Realization" ... to the target and "Dependency from", "Included by", "Extended by",
  "Realized by" ... back.

  Output: the same document without the relationship nodes; each connection that had <direct>
  children is replaced by them, and other connections that led to a relationship node or its ends
  are dropped, so that nothing points at an id that no longer exists. Everything else is copied as
  it is. A document without relationship nodes comes out unchanged.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <xsl:key name="removed" match="node[@relationshipNode = 'true']" use="@id"/>
  <xsl:key name="removed" match="node[@relationshipNode = 'true']/connectionEnd" use="@id"/>

  <xsl:template match="@* | node()">
    <xsl:copy>
      <xsl:apply-templates select="@* | node()"/>
    </xsl:copy>
  </xsl:template>

  <xsl:template match="node[@relationshipNode = 'true']"/>

  <xsl:template match="connection[direct]">
    <xsl:for-each select="direct[not(key('removed', @href))]">
      <connection href="{@href}" relationship="{@relationship}"/>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="connection[not(direct)][key('removed', @href)]"/>

  <xsl:template match="direct"/>

</xsl:stylesheet>
