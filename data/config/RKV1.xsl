<?xml version="1.0" encoding="UTF-8"?>
<!--
  Edition 1 of the recognition tool's output to a diagram document.
  Input: a "diagram" root whose "languageVersion" is not "1000" holding "node" elements in the
  diagram vocabulary. The repairs are those of RKV-common.xsl; RKV3-Generic.xsl follows for diagrams
  that are not UML.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="RKV-common.xsl"/>
</xsl:stylesheet>
