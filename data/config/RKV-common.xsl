<?xml version="1.0" encoding="UTF-8"?>
<!--
  Shared by RKV1.xsl and RKV2.xsl: the least conversion that makes a recognition tool's output a valid
  diagram document. Both editions already write the diagram vocabulary ("diagram", "node",
  "connection", "connectionEnd", "attribute", "location", "polyline"/"point", "note"); what they may
  get wrong is repaired here, and nothing else is touched:
  - attribute names of those elements written in another letter case ("ID", "Name", "TYPE", "Href",
    "X") get the format's spelling;
  - node types lose surrounding and repeated white space;
  - a node without an id, with an empty one, or with one an earlier node already has, gets an id of
    its own, so that the registries hold every node; connections keep their targets;
  - coordinates written as "x" and "y" on the node itself become a "location" element;
  - the root keeps its attributes, "languageVersion" included, so that the loader still recognises
    the document as a recognition tool's and renames its root as a diagram.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
  <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>
  <!-- the format's attribute names, found by their lower-case spelling -->
  <xsl:variable name="names"
    select="'|id=id|name=name|type=type|href=href|relationship=relationship|x=x|y=y|multiplicity=multiplicity|direction=direction|aggregation=aggregation|navigable=navigable|isstartingpoint=isStartingPoint|number=number|value=value|visibility=visibility|kind=kind|target=target|languageversion=languageVersion|'"/>

  <!-- patterns may not use variables: the alphabets are written out -->
  <xsl:key name="nodesById" match="node[@*[translate(local-name(), 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz') = 'id']]"
           use="@*[translate(local-name(), 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz') = 'id']"/>

  <xsl:template match="@* | node()">
    <xsl:copy>
      <xsl:apply-templates select="@* | node()"/>
    </xsl:copy>
  </xsl:template>

  <xsl:template match="node/@* | connection/@* | connectionEnd/@* | location/@* | point/@* | attribute/@*
                       | parameter/@* | bookmark/@* | /diagram/@*">
    <xsl:variable name="known" select="substring-before(substring-after($names, concat('|', translate(local-name(), $upper, $lower), '=')), '|')"/>
    <xsl:choose>
      <xsl:when test="$known != ''">
        <xsl:attribute name="{$known}"><xsl:value-of select="."/></xsl:attribute>
      </xsl:when>
      <xsl:otherwise><xsl:copy/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="node">
    <xsl:variable name="id" select="string(@*[translate(local-name(), $upper, $lower) = 'id'])"/>
    <xsl:variable name="x" select="@*[translate(local-name(), $upper, $lower) = 'x']"/>
    <xsl:variable name="y" select="@*[translate(local-name(), $upper, $lower) = 'y']"/>
    <node>
      <xsl:apply-templates select="@*[not(translate(local-name(), $upper, $lower) = 'id'
                                        or translate(local-name(), $upper, $lower) = 'x'
                                        or translate(local-name(), $upper, $lower) = 'y'
                                        or translate(local-name(), $upper, $lower) = 'type')]"/>
      <xsl:attribute name="id">
        <xsl:choose>
          <xsl:when test="$id != '' and count(. | key('nodesById', $id)[1]) = 1"><xsl:value-of select="$id"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="concat('node-', generate-id())"/></xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:for-each select="@*[translate(local-name(), $upper, $lower) = 'type']">
        <xsl:attribute name="type"><xsl:value-of select="normalize-space(.)"/></xsl:attribute>
      </xsl:for-each>
      <xsl:if test="$x or $y">
        <location x="{$x}" y="{$y}"/>
      </xsl:if>
      <xsl:apply-templates select="node()"/>
    </node>
  </xsl:template>

</xsl:stylesheet>
