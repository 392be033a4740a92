<?xml version="1.0" encoding="UTF-8"?>
<!--
  XMI 1.1 (UML 1.3 or 1.4) to a Talvora diagram document with relationships as nodes.
  The conversion itself, the forms of input it accepts and the way diagrams appear in the tree are
  described in XMI-common.xsl, which XMI 1.1 and 1.2 share.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="XMI-common.xsl"/>
</xsl:stylesheet>
