<?xml version="1.0" encoding="UTF-8"?>
<!--
  Second stage of the XMI conversion, for readers who want relationships as plain connections.
  It serves every first stage (XMI 1.x and UML 2 alike); what a first stage must write for it:

  - Every relationship node carries relationshipNode="true". An association node holds one
    connectionEnd per end, with "href" (the element at that end), "multiplicity" when known,
    "aggregation" ("composite", "aggregate" or "shared" on the end whose element is the whole;
    "none" or absent otherwise), "navigable" ("True"/"False"), "direction" and "role" (the end's
    role name, absent when it has none); the association's own name is the node's "name".
  - Each connection of a related element to such a node, or to one of its ends (a related element
    of a binary association is connected to its own end), lists in <direct> children the
    connections that replace it: "Association" to the other ends' elements, "Generalization" to the
    parent and "Specialization" back, "Dependency", "Include", "Extend", "Realization" ... to the
    target and "Dependency from", "Included by", "Extended by", "Realized by" ... back.
    An "Association" direct carries end="<id of the far connectionEnd>", and may carry
    near="<id of the near connectionEnd>" when the connection's own end holds no details.

  Output: the same document without the relationship nodes; each connection that had <direct>
  children is replaced by them, and other connections that led to a relationship node or its ends
  are dropped, so that nothing points at an id that no longer exists. Everything else is copied as
  it is. A document without relationship nodes comes out unchanged.

  An association connection's type says what the association means from the element that holds
  it, since the naming puts the far element's name after it: the kind ("Association",
  "Composition", "Aggregation"), the association's name, the near end's role and multiplicity
  ("as submitter [1]"), "to" or "from" when only one end is navigable ("with" otherwise), "whole"
  or "part" for the far end of a composition or aggregation, and the far end's role and
  multiplicity: "Composition as estado [1] with part cidades [*]" + " Cidade".
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <!-- one key over both kinds, so that building it walks the document once -->
  <xsl:key name="removed" match="node[@relationshipNode = 'true'] | node[@relationshipNode = 'true']/connectionEnd" use="@id"/>

  <!--
    Everything but nodes and connections is copied whole; a node's attributes are copied at once
    rather than one template call each.
  -->
  <xsl:template match="*">
    <xsl:copy-of select="."/>
  </xsl:template>

  <xsl:template match="comment() | processing-instruction()">
    <xsl:copy/>
  </xsl:template>

  <xsl:template match="diagram | node">
    <xsl:if test="not(@relationshipNode = 'true')">
      <xsl:copy>
        <xsl:copy-of select="@*"/>
        <xsl:apply-templates/>
      </xsl:copy>
    </xsl:if>
  </xsl:template>

  <xsl:template match="connection">
    <xsl:choose>
      <xsl:when test="direct">
        <xsl:variable name="near" select="key('removed', @href)[self::connectionEnd]"/>
        <xsl:for-each select="direct[not(key('removed', @href))]">
          <xsl:choose>
            <xsl:when test="@end">
              <connection href="{@href}">
                <xsl:attribute name="relationship">
                  <xsl:call-template name="association-text">
                    <xsl:with-param name="near" select="key('removed', @near) | $near[not(current()/@near)]"/>
                    <xsl:with-param name="far" select="key('removed', @end)"/>
                  </xsl:call-template>
                </xsl:attribute>
              </connection>
            </xsl:when>
            <xsl:otherwise>
              <connection href="{@href}" relationship="{@relationship}"/>
            </xsl:otherwise>
          </xsl:choose>
        </xsl:for-each>
      </xsl:when>
      <xsl:when test="key('removed', @href)"/>
      <xsl:otherwise><xsl:copy-of select="."/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The type of an association connection from the element at $near to the one at $far. -->
  <xsl:template name="association-text">
    <xsl:param name="near"/>
    <xsl:param name="far"/>
    <!-- strings and booleans only: a variable holding a tree fragment costs a document each call -->
    <xsl:variable name="farAggregation" select="string($far/@aggregation)"/>
    <xsl:variable name="nearAggregation" select="string($near/@aggregation)"/>
    <xsl:variable name="farWhole" select="$farAggregation = 'composite' or $farAggregation = 'aggregate' or $farAggregation = 'shared'"/>
    <xsl:variable name="nearWhole" select="$nearAggregation = 'composite' or $nearAggregation = 'aggregate' or $nearAggregation = 'shared'"/>
    <xsl:choose>
      <xsl:when test="$farAggregation = 'composite' or $nearAggregation = 'composite'">Composition</xsl:when>
      <xsl:when test="$farWhole or $nearWhole">Aggregation</xsl:when>
      <xsl:otherwise><xsl:value-of select="@relationship"/></xsl:otherwise>
    </xsl:choose>
    <xsl:variable name="name" select="normalize-space($far/../@name)"/>
    <xsl:if test="$name != ''"><xsl:value-of select="concat(' ', $name, ':')"/></xsl:if>
    <xsl:for-each select="($near/@role)[1][. != '']"><xsl:value-of select="concat(' as ', .)"/></xsl:for-each>
    <xsl:for-each select="($near/@multiplicity)[1][. != '']"><xsl:value-of select="concat(' [', ., ']')"/></xsl:for-each>
    <xsl:variable name="nearNavigable" select="translate($near/@navigable, 'TRUE', 'true') = 'true'"/>
    <xsl:variable name="farNavigable" select="translate($far/@navigable, 'TRUE', 'true') = 'true'"/>
    <xsl:choose>
      <xsl:when test="not($near) or $nearNavigable = $farNavigable"> with</xsl:when>
      <xsl:when test="$farNavigable"> to</xsl:when>
      <xsl:otherwise> from</xsl:otherwise>
    </xsl:choose>
    <xsl:choose>
      <xsl:when test="$farWhole"> whole</xsl:when>
      <xsl:when test="$nearWhole"> part</xsl:when>
    </xsl:choose>
    <xsl:for-each select="($far/@role)[1][. != '']"><xsl:value-of select="concat(' ', .)"/></xsl:for-each>
    <xsl:for-each select="($far/@multiplicity)[1][. != '']"><xsl:value-of select="concat(' [', ., ']')"/></xsl:for-each>
  </xsl:template>

</xsl:stylesheet>
